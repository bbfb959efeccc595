#pragma once

class QWidget;

// Centres a shown window's outer frame, title bar and border included, on the primary screen.
// A window manager adds the frame only after the window is shown, so the window is centred
// again once, as soon as the frame is known; after that it stays where the user puts it.
void centreFrameOnScreen(QWidget* window);
