#pragma once

// Gives the calling thread a lower share of the processor than the program's other threads
// (a higher nice value, which Linux keeps per thread): a helper thread then never keeps the
// window's thread waiting for a core. Nothing happens where the system refuses.
void lowerThisThreadsPriority();
