#pragma once
// A small scene that stands in for the game so that the driver can be run and
// tested: shapes, a text field, a button that logs its clicks, a star that
// follows pinch and rotate.
#include <memory>

#include "app/application.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"

namespace app {

class DemoScene final : public Application {
public:
    void start(AppContext& context) override;
    nlohmann::json state() const override;

private:
    std::shared_ptr<rt::Sprite> button_;
    std::shared_ptr<rt::Sprite> star_;
    std::shared_ptr<rt::TextField> label_;
    std::shared_ptr<rt::Stage> stage_;
    int clicks_ = 0;
    int backs_ = 0;
    bool active_ = true;
};

}  // namespace app
