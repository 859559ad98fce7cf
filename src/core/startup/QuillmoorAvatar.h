#pragma once

#include "core/catalogue/AssetManagerDocument.h"
#include "core/startup/LoadingScreen.h"
#include "core/startup/SignInCheck.h"
#include "core/startup/StartupBuild.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class LocalLoader;

// The main module's top-level display object. Placed in the display tree, it runs start-up: the loading screen,
// the configuration, the fonts, the sign-in check, the site data, the character data and its parse, on the
// device the picture bundles, and then the screen controller and the dialogs. Each step starts when the one
// before has finished; a start-up file that does not arrive stops start-up there, with the loading screen up.
class QuillmoorAvatar : public Sprite, public AssetManagerDocument {
    class ConstructionToken;

public:
    // Name-value pairs from whoever starts the module (the host's command line, the device shell).
    using Parameters = std::map<std::string, std::string>;
    using Document = std::shared_ptr<const pugi::xml_document>;

    static inline const std::string BROWSER = "browser";
    static inline const std::string LOCAL_APP_CONFIG = "localAppConfig";
    static inline const std::string DEFAULT_APP_CONFIG = "xml/app_config.xml";

    enum class Step {
        WaitingForStage,
        LoadingConfiguration,
        LoadingFonts,
        CheckingSignIn,
        LoadingSiteData,
        LoadingCharacterData,
        ParsingCatalogue,
        LoadingBundles,
        Built,
    };

    // Only create() can make the token.
    QuillmoorAvatar(const ConstructionToken&, Parameters parameters, std::vector<StartupBuild::Entry> build);
    ~QuillmoorAvatar() override;

    // A new module, registered as the catalogue's document; it starts once it is on the stage. `build` is what
    // the last step creates.
    static std::shared_ptr<QuillmoorAvatar> create(Parameters parameters, std::vector<StartupBuild::Entry> build);

    // The catalogue parse and the picker's page building: the processing title and the percentage.
    void updateProgress(double fraction) override;
    void assetsParsed() override;
    // The byte progress of a start-up file: the loading title and the percentage, or the title alone when the
    // share is not known; nothing before the progress text exists.
    void displayLoadProgress(std::optional<double> fraction);
    void loadLocalAssetsComplete();

    Step step() const { return m_step; }
    // True when a start-up file did not load: start-up stays at step().
    bool hasStopped() const;
    // Whether the sign-in check has gone on (web environments).
    bool isSettled() const { return m_signInCheck.isSettled(); }
    // Placed directly on the stage rather than inside another module.
    bool isRoot() const;
    // None on the device, or when the art is missing.
    ArtSymbolPtr loadingClip() const;
    // None until the fonts have loaded.
    const TextFieldPtr& progressText() const { return m_progressText; }

private:
    using DocumentHandler = void (QuillmoorAvatar::*)(const Document& document);

    std::string parameter(const std::string& name, const std::string& fallback) const;
    const std::string& environment() const;
    bool isWeb() const;

    void onAddedToStage(Event& event);
    void begin();
    void takeStage();
    void loadStartupFile(const std::string& what, const std::string& address, DocumentHandler onLoaded);
    void stopAt(const std::string& what, const std::string& address, const std::string& why);

    void configurationLoaded(const Document& document);
    void loadFonts();
    void fontsLoaded();
    void createProgressText();
    void loadSiteData();
    void siteDataLoaded(const Document& document);
    void characterDataLoaded(const Document& document);
    void build();
    void onLeaveStartScreen(Event& event);
    void setProgressText(const std::string& text);

    Parameters m_parameters;
    std::vector<StartupBuild::Entry> m_build;
    Step m_step = Step::WaitingForStage;
    bool m_stopped = false;
    std::unique_ptr<LoadingScreen> m_loadingScreen;
    TextFieldPtr m_progressText;
    SignInCheck m_signInCheck;
    std::shared_ptr<LocalLoader> m_localLoader;
};

}  // namespace qm
