#pragma once

#include <QString>

#include "platform/log_location.h"

// What RenameButton's summary says of where the next batch's records go: nothing while they go
// beside the program, where the user expects them; the log's path when they go elsewhere; and,
// when no place can take them, that this batch will not be logged (it runs all the same).
QString logPlaceNote(const LogLocation& places);
