#pragma once
// The game's entry into the program: builds the game's services on the
// program's stage and art, then starts the root, DocumentClass.
#include <memory>

#include "runtime/app/application.h"

class DocumentClass;

class GameApplication final : public rt::Application {
public:
    ~GameApplication() override;
    void start(rt::AppContext& context) override;
    // The global state hub, the brides' records and the screen shown.
    nlohmann::json state() const override;

private:
    std::shared_ptr<DocumentClass> root_;
};
