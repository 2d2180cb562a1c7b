#pragma once
// The helper process's loop: it announces itself, then answers the converter's requests
// one by one (the lines of convert_protocol.h), whatever engine lays the documents out.

#include <functional>
#include <istream>
#include <string_view>

#include "conversion/layout_engine.h"

namespace tessaly {

// Sends one line to the converter, without its LF.
using ReplyLine = std::function<void(std::string_view line)>;

// Replies the ready line with this contract's version, or the engine's error line when it
// did not start, then answers every request line until "quit" or the end of input. A
// request that does not parse gets its error reply and the loop goes on. False when the
// engine did not start.
bool ServeRequests(LayoutEngine& engine, std::istream& requests, const ReplyLine& reply);

}  // namespace tessaly
