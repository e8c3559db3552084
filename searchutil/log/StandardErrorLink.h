#pragma once

#include "searchutil/base/StreamInterface.h"

namespace BRSearchUtil {

// The stream of standard error that the logger writes its entries to. It
// lives in the io layer above the logger; StandardErrorLink.cpp is the one
// source of the logger that reaches up to it.
StreamInterface& loggerStandardError();

}  // namespace BRSearchUtil
