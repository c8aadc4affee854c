#include "platform/nrbf/nrbf_file.h"

#include "platform/files.h"
#include "platform/nrbf/nrbf_error.h"
#include "platform/nrbf/nrbf_writer.h"

namespace ml::nrbf {

void writeFile(const std::string& path, const ClassObject& root) {
  std::string error;
  if (!Files::writeAtomic(path, write(root), &error)) throw NrbfError(error);
}

ClassObject readFile(const std::string& path, const ReadLimits& limits) {
  const auto bytes = Files::read(path);
  if (!bytes) throw NrbfError("cannot read " + path);
  return read(*bytes, limits);
}

}  // namespace ml::nrbf
