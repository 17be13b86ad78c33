/*
 * Builds the run-time art library by loading its model, logging the problems found and registering
 * the fonts. The model then lives in the symbol factory, and lookups of symbols, sounds and hooks
 * read it from there.
 */
#include "runtime/art/art_library.h"

#include <future>

#include "runtime/art/art_loader.h"
#include "runtime/art/symbol_factory.h"
#include "runtime/core/log.h"
#include "runtime/core/text_field.h"

namespace rt::art {

ArtLibrary ArtLibrary::load(const std::filesystem::path& root, const std::string& indexFile) {
    // The font configuration loads while the loader threads parse the symbols.
    std::future<void> fonts = std::async(std::launch::async, loadFontConfiguration);
    LoadResult result = loadLibrary(indexFile, directorySource(root));
    // Waits for the configuration before registerFonts() adds to it, and rethrows any exception
    // from that thread.
    fonts.get();
    // Logged before the errors are moved into the library.
    for (const auto& error : result.errors) trace("ERROR: " + error.text());
    ArtLibrary library(std::move(result.library), root, std::move(result.errors));
    library.registerFonts();
    return library;
}

// Members initialise in declaration order, so root_ and classes_ are ready when the factory takes
// them. The registry is shared, so a class registered later reaches the same object the factory
// was given.
ArtLibrary::ArtLibrary(Library library, std::filesystem::path root, std::vector<ArtError> errors)
    : root_(std::move(root)),
      errors_(std::move(errors)),
      classes_(std::make_shared<ClassRegistry>()),
      factory_(std::make_shared<SymbolFactory>(std::move(library), root_, classes_)) {}

const Library& ArtLibrary::model() const { return factory_->library(); }

bool ArtLibrary::hasSymbol(std::string_view linkageName) const { return model().symbols.contains(linkageName); }

DisplayObjectPtr ArtLibrary::create(std::string_view linkageName) const { return factory_->create(linkageName); }

std::map<std::string, std::filesystem::path> ArtLibrary::soundFiles() const {
    std::map<std::string, std::filesystem::path> files;
    for (const auto& [name, file] : model().sounds) files.emplace(name, root_ / file);
    return files;
}

std::optional<std::filesystem::path> ArtLibrary::soundFile(std::string_view linkageName) const {
    auto it = model().sounds.find(linkageName);
    if (it == model().sounds.end()) return std::nullopt;
    return root_ / it->second;
}

// An unknown name, or a symbol that is no container such as a shape, gives an empty list. Frames
// keep the order of the symbol's actions; nothing is sorted here.
std::vector<int> ArtLibrary::hookFrames(std::string_view linkageName, std::string_view hook) const {
    std::vector<int> frames;
    auto it = model().symbols.find(linkageName);
    if (it == model().symbols.end() || !it->second.container()) return frames;
    for (const auto& action : it->second.container()->actions)
        if (action.hook == hook) frames.push_back(action.frame);
    return frames;
}

void ArtLibrary::registerFonts() const {
    for (const auto& font : model().fonts) registerFontFile((root_ / font.file).string());
}

}  // namespace rt::art
