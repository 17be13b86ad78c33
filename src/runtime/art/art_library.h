#pragma once
// The game's art at run time: loads and checks the library files, registers
// its fonts, and creates display objects by linkage name. Code reaches the art
// only by linkage and instance names.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/art_model.h"
#include "runtime/art/class_registry.h"
#include "runtime/core/display_object.h"

namespace rt::art {

class SymbolFactory;

class ArtLibrary {
public:
    // Reads `root`/`indexFile` and the files it lists. Every problem is logged
    // as "ERROR: art: ..." and the rest of the library stays usable.
    static ArtLibrary load(const std::filesystem::path& root, const std::string& indexFile = "library.json");
    // A library from a model already read (tests).
    ArtLibrary(Library library, std::filesystem::path root, std::vector<ArtError> errors = {});

    const std::vector<ArtError>& errors() const { return errors_; }

    bool hasSymbol(std::string_view linkageName) const;
    // A MovieClip for clip symbols (the bound class when one is registered), a
    // Sprite, Shape, Bitmap or TextField as the symbol says; null for an unknown name.
    DisplayObjectPtr create(std::string_view linkageName) const;
    template <class T>
    std::shared_ptr<T> createAs(std::string_view linkageName) const {
        return std::dynamic_pointer_cast<T>(create(linkageName));
    }

    ClassRegistry& classes() { return *classes_; }
    template <class T>
    void registerClass(std::string linkageName) {
        classes_->registerClass<T>(std::move(linkageName));
    }

    double frameRate() const { return model().frameRate; }
    // Sound linkage names with their files (absolute), for the sound service.
    std::map<std::string, std::filesystem::path> soundFiles() const;
    std::optional<std::filesystem::path> soundFile(std::string_view linkageName) const;
    // Frames of a clip symbol that the art marks with this hook, rising.
    std::vector<int> hookFrames(std::string_view linkageName, std::string_view hook) const;

    const Library& model() const;
    const std::filesystem::path& root() const { return root_; }

private:
    void registerFonts() const;

    std::filesystem::path root_;
    std::vector<ArtError> errors_;
    std::shared_ptr<ClassRegistry> classes_;
    std::shared_ptr<SymbolFactory> factory_;
};

}  // namespace rt::art
