#pragma once

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"

// Start-up and clean-up of the client core, the first and last calls into it.
// Both answer a code and fill error instead of throwing; their state is kept
// in apiGlobals' flags, so clean-up is safe after a failed or partial
// start-up, and a second clean-up does nothing. Callers serialise the two.

// Starts the socket layer, checks the doc2text command by running it on its
// own executable (it must end with code 9 or send its start block), and
// initialises the linguistic kit's wrapper from the resource directory
// ("../../inxight-3.3/lang" when null). 0 on success, else the failing step's
// code with error filled. What a failed start-up did stays done.
BRSearchUtil::ErrorCode QXAPI_init(const char* inxightInstallationDirectory,
                                   const char* doc2textCommand, BRSearchUtil::String& error);

// Undoes what start-up achieved: 0, or 1 (ERROR, with error filled) when the
// wrapper could not be shut down.
BRSearchUtil::ErrorCode QXAPI_cleanup(BRSearchUtil::String& error);
