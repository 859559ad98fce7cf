#pragma once

#include "core/startup/ConfigReader.h"
#include "dialogs/DialogInput.h"
#include "dialogs/DialogLook.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"
#include "widgets/BasicBtn.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class DisplayObject;
class Event;
class KeyboardEvent;
class MouseEvent;

// The frame every modal dialog stands on: a black cover over the whole stage that takes every pointer event,
// a panel centred on the stage, the message drawn as an outlined picture, one row of configured buttons,
// 0.3-second fades and a reset once a fade-out ends. Dialogs that ask for text add labelled inputs, and keys
// typed into them never leave the dialog while it shows. A dialog derives from the frame and fills in its
// rows between message and buttons, its button actions and what its reset adds; it builds itself when it is
// first added to the display tree, since it needs the stage's size. Tab and Shift+Tab move between the inputs
// and Return presses the row's last button, the dialog's main action. A start over closes every dialog shown.
class DialogFrame : public Sprite {
public:
    static inline const std::string COVER_ART = "BasicBox";
    static inline const std::string PANEL_ART = "SaveShareCaptionBg";
    static inline const std::string CLOSE_BUTTON = "closeBtn";
    static constexpr double COVER_ALPHA = 0.8;
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr double BUTTON_GAP = 6;
    static constexpr double MESSAGE_LEADING = -2;
    // Above every other key listener of the stage: what lies behind a shown dialog hears no keys.
    static constexpr int STAGE_KEY_PRIORITY = 1000;

    explicit DialogFrame(DialogLook look);
    ~DialogFrame() override;

    // Fades in; one that fades out is reset at once and fades in from where it was.
    void show();
    // Fades out after `delaySeconds`, then resets.
    void hide(double delaySeconds = 0);
    // Lays the dialog out for the current message, buttons and inputs.
    void draw();

    bool isBuilt() const { return m_built; }
    bool isFadingOut() const { return m_fadingOut; }
    // Visible and not on its way out.
    bool isShown() const { return visible() && !m_fadingOut; }
    // What the device's back key does to the dialog: its close button's action unless the dialog says otherwise.
    virtual void dismiss();
    // The shown dialog drawn over every other one under `root`; none when no dialog is shown.
    static DialogFrame* topmostShown(DisplayObject& root);
    // The message shown now; setting it lays the dialog out again.
    const std::string& message() const { return m_message; }
    void setMessage(const std::string& text);
    // The text of a key of the dialog's section.
    std::string configText(const std::string& key) const;

    const DialogLook& look() const { return m_look; }
    double margin() const;
    const ArtSymbolPtr& cover() const { return m_cover; }
    const ArtSymbolPtr& panel() const { return m_panel; }
    const TextFieldPtr& messageText() const { return m_messageText; }
    const BitmapPtr& messageBitmap() const { return m_messageBitmap; }
    // The button of a configuration element; none for a name the dialog does not have.
    BasicBtnPtr button(const std::string& name) const;
    const std::vector<std::shared_ptr<DialogInput>>& inputs() const { return m_inputs; }

protected:
    const ConfigReader& config() const { return m_config; }
    bool onFlagShip() const;
    // Makes an input from its configuration element; call from buildRows().
    std::shared_ptr<DialogInput> addInput(const std::string& name, double baseSize,
                                          double titleSize = DialogInput::TITLE_SIZE);
    // The section's `<name>/pos/<env>` attribute `fontSize`: the size of an input that its dialog configures.
    double inputFontSize(const std::string& name) const;
    // Sends an event on the stage, when the dialog is on one.
    void sendOnStage(Event& event);

    // Hooks. buildRows() makes the dialog's own rows (before the buttons); onBuilt() runs once the dialog is
    // built and hidden (dialogs register for their opening events there); rowsHeight() is the height of the
    // rows with their spacing, and layOutRows() places them with their top at `top` inside `panel`.
    virtual void buildRows() {}
    virtual void onBuilt() {}
    virtual double rowsHeight() const { return 0; }
    // Above the message, between the message and the rows, and below the buttons; the margin unless the
    // dialog spaces its panel otherwise.
    virtual double verticalPadding() const { return margin(); }
    virtual void layOutRows(const Rectangle& panel, double top) { (void)panel, (void)top; }
    virtual void onButton(const std::string& name) { (void)name; }
    // The panel's width, and the message's inside it (the message is centred in the panel).
    virtual double panelWidth(double stageWidth) const;
    virtual double messageWidth(double panelWidth) const { return panelWidth - 2 * margin(); }
    // What the dialog's reset adds; the frame has already put its intro, inputs and buttons back.
    virtual void onReset() {}
    // A start over while the dialog is shown: the screens behind it are leaving, so it closes.
    virtual void onStartOver() { hide(); }

private:
    void onAdded(Event& event);
    void build();
    void makeMessage();
    void makeButtons();
    void styleButtons();
    double buttonRowHeight() const;
    void placeButtons(double rowBottom, double stageWidth);
    void drawMessageBitmap(double x, double y);
    void hideComplete();
    void onKey(KeyboardEvent& event);
    void onStageKey(KeyboardEvent& event);
    void focusInput(bool backwards);
    void pressMainButton();

    DialogLook m_look;
    ConfigReader m_config;
    bool m_built = false;
    bool m_fadingOut = false;
    std::string m_message;
    ArtSymbolPtr m_cover;
    ArtSymbolPtr m_panel;
    TextFieldPtr m_messageText;
    BitmapPtr m_messageBitmap;
    std::vector<std::pair<std::string, BasicBtnPtr>> m_buttons;
    std::vector<std::shared_ptr<DialogInput>> m_inputs;
};

}  // namespace qm
