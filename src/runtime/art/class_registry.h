#pragma once
// Binds linkage names to the game's classes: creating a bound symbol makes an
// instance of the class, built while the symbol's timeline is in scope so that
// its constructor finds the art's children in place.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/core/movie_clip.h"

namespace rt::art {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;

    // By value and moved on; the lint misreads the move inside a template.
    template <class T>
    void registerClass(std::string linkageName) {  // NOLINT(performance-unnecessary-value-param)
        static_assert(std::is_base_of_v<MovieClip, T>, "art symbols bind to MovieClip subclasses");
        bind(std::move(linkageName), [] { return std::make_shared<T>(); });
    }
    // For classes whose constructor needs arguments. A later binding replaces an earlier one.
    void bind(std::string linkageName, Factory factory);
    void unbind(std::string_view linkageName);

    // Null when the name is not bound.
    const Factory* find(std::string_view linkageName) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rt::art
