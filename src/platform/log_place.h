#pragma once

#include <string>

#include "platform/log_location.h"

// What makes a place fit for the rename log, checked on what is opened rather than on paths,
// so that nothing renamed or swapped between a check and a use can slip past it.

// The place's folder, open (O_PATH), when it is fit to hold the log (see LogPlaceKind); with
// `make`, a state folder or a folder of the program's own that is missing is made first. -1 when
// it is not fit or not there.
int openLogFolder(const LogPlace& place, bool make);

// The log `name` in `folder`, open for appending: a plain file of the user's with no other
// name, reached through a link only when the link is the user's own. -1 when there is no such
// file or it cannot be opened for writing. With `create`, a missing log is made, mode 0600.
int openLogIn(int folder, const std::string& name, bool create);

// The place the next batch's records would go to, asked without making or changing anything:
// the first place whose folder is fit (or could be made) and whose log could be opened (or
// made). nullptr when none could take them.
const LogPlace* forecastLogPlace(const LogLocation& places);
