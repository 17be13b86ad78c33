#include "com/utils/Assets.h"

namespace com::utils {

rt::DisplayObjectPtr Assets::create(std::string_view linkageName) {
    return library_ ? library_->create(linkageName) : nullptr;
}

}  // namespace com::utils
