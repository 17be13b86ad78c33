#pragma once
// A popup with a title and a message text over its background, which grows
// to fit them.
#include <memory>
#include <string>

#include "dorv/wit/Popup.h"
#include "runtime/core/text_field.h"

namespace dorv::wit {

class MessagePopup : public Popup {
public:
    using Popup::Popup;
    std::string className() const override { return "MessagePopup"; }

    // The font the texts are drawn in; subclasses give their own.
    virtual void setFont() { font = rt::TextFormat{}.font; }
    virtual void setTitleTextFormat();
    virtual void setMessageTextFormat();
    // The buttons go into the content: cancel, then OK.
    void generateContent() override;
    // After `init`: lays both texts out across the content's width, above the
    // background and beneath the buttons, and fits the background to them.
    virtual void initialiseText(const std::string& title, const std::string& message);
    virtual void changeText(const std::string& title, const std::string& message);
    virtual void resizeBackgroundWidth(double offset);
    virtual void centerTheText();
    void resizeBackground() override;

    std::shared_ptr<rt::TextField> titleText;
    std::shared_ptr<rt::TextField> messageText;
    rt::TextFormat titleTextFormat;
    rt::TextFormat messageTextFormat;
    std::string font;

protected:
    void build() override;

private:
    void layOut(rt::TextField& field, const rt::TextFormat& format, double height);
};

}  // namespace dorv::wit
