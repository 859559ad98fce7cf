#pragma once

#include "PickerFixture.h"

#include "core/catalogue/AssetManagerDocument.h"
#include "picker/Picker.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// The builder on a stage of the environment's size with the shipped content: the catalogue parsed, the picker
// added and its pages built (the test chooses whether to wait), its progress, its page views and the bus heard.
class PickerScenario : public PickerFixture {
public:
    // Hears the progress the picker reports to the main module.
    struct ProgressLog : AssetManagerDocument {
        std::vector<double> fractions;
        void updateProgress(double fraction) override { fractions.push_back(fraction); }
        void assetsParsed() override {}
    };

    static int widthFor(const std::string& environment);
    static int heightFor(const std::string& environment);

protected:
    explicit PickerScenario(const std::string& environment);

    // Adds the picker to the stage; the first page is made at once.
    void addPicker();
    // Lets the build run to its end.
    void build();
    // Built, then a new avatar begun as the start screen begins one, the slides settled.
    void begin();
    // Frames enough for every slide and glide to end.
    void settleSlides();
    int pageCount() const;
    int bodyTypeCount() const;
    Character& avatar(int bodyType) const;
    // The page names of the page views sent so far, in order.
    std::vector<std::string> pageViews() const;
    // The object ids the avatar's current state wears in the category.
    std::vector<int> worn(const Character& avatar, const std::string& category) const;

    std::string m_environment;
    std::shared_ptr<ProgressLog> m_progress = std::make_shared<ProgressLog>();
    PickerPtr m_picker;
    int m_creationCompletes = 0;

private:
    ListenerOwner m_listener;
};

}  // namespace qm
