#pragma once
// The names of the temporary files the run's outputs are written to, for a process that ends
// at once on a signal to remove them. A name is held by its pointer: it stays as it is until
// it is forgotten.
namespace wh {

void keepTemporaryName(const char* path);
void forgetTemporaryName(const char* path);
// Removes every file still named; async-signal-safe.
void removeTemporaryFiles();

}  // namespace wh
