#pragma once
// Reads an art library: the index file, then every symbol file it lists, into
// the plain model, checking every field. A bad symbol is left out with an error
// that names the file, the symbol and the field; the rest of the library loads.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/art/art_model.h"

namespace rt::art {

// Where the library's files come from; paths are relative to the library root.
struct FileSource {
    std::function<std::optional<std::string>(const std::string& path)> read;
    std::function<bool(const std::string& path)> exists;
};

FileSource directorySource(const std::filesystem::path& root);

struct LoadResult {
    Library library;
    std::vector<ArtError> errors;
};

LoadResult loadLibrary(const std::string& indexFile, const FileSource& source);

// One symbol file's text, checked against an index that is already read (fuzzing and tests).
void parseSymbolFile(const std::string& fileName, std::string_view text, const FileSource& source, LoadResult& into);

// Drops symbols that place unknown symbols or themselves (directly or not), with an error each.
void checkReferences(LoadResult& result);

}  // namespace rt::art
