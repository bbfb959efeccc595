#pragma once

#include <string>
#include <string_view>

// What the program writes on standard error. A message may carry text from outside (an
// argument, an environment variable, a path): its control characters are written as \xNN, so
// that no message can drive the terminal that shows it.

// The text with every control character (C0, DEL, and C1 in its UTF-8 form) and every byte
// that is not part of valid UTF-8 written as \xNN, two upper-case hex digits a byte.
std::string escapeControls(std::string_view text);

// Writes one line: the message escaped, then a line end.
void writeErrorLine(std::string_view message);

// From here on the toolkit's own messages go out escaped as well, one line each.
void escapeToolkitMessages();
