#pragma once
// The way to the art for the game and its packages: the library that start-up
// hands over (with the game's classes bound, see ClassBindings.h), and the
// creation of symbols whose class takes constructor arguments.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/art/art_library.h"
#include "runtime/core/log.h"

namespace com::utils {

class Assets {
public:
    // Start-up calls this once the art is loaded (null when there is none).
    static void use(rt::art::ArtLibrary* library);
    static rt::art::ArtLibrary* library() { return library_; }

    // Null without a library or for a symbol it lacks.
    static rt::DisplayObjectPtr create(std::string_view linkageName);
    template <class T>
    static std::shared_ptr<T> createAs(std::string_view linkageName) {
        return std::dynamic_pointer_cast<T>(create(linkageName));
    }

    // A T built over the art of `linkageName`, its constructor given `args`.
    // Without that art (logged) the T is built bare, so the game goes on.
    template <class T, class... Args>
    static std::shared_ptr<T> make(std::string_view linkageName, Args&&... args) {
        std::shared_ptr<T> made;
        if (library_ && library_->hasSymbol(linkageName)) {
            auto& classes = library_->classes();
            const auto* bound = classes.find(linkageName);
            auto previous = bound ? *bound : rt::art::ClassRegistry::Factory{};
            auto factory = [&]() -> std::shared_ptr<rt::MovieClip> {
                made = std::make_shared<T>(std::forward<Args>(args)...);
                return made;
            };
            classes.bind(std::string(linkageName), factory);
            library_->create(linkageName);
            if (previous) classes.bind(std::string(linkageName), previous);
            else classes.unbind(linkageName);
        }
        if (!made) {
            rt::trace("ERROR: art has no symbol " + std::string(linkageName));
            made = std::make_shared<T>(std::forward<Args>(args)...);
        }
        return made;
    }

private:
    static inline rt::art::ArtLibrary* library_ = nullptr;
};

}  // namespace com::utils
