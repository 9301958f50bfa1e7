#pragma once

#include <string>

#include "core/nrbf/document.h"

namespace nrbf {

// The records of a parsed stream as indented text: each object with its id and type, its
// members with their values, references as "-> #id".
std::string dumpDocument(const Document& doc);

}  // namespace nrbf
