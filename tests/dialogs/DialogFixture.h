#pragma once

#include "core/model/LoginDialog.h"
#include "core/model/Model.h"
#include "widgets/WidgetFixture.h"

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>

namespace qm {

// Stands in for the login dialog: records each opening and lets the test sign the user in, or not.
class RecordingLoginDialog : public LoginDialog {
public:
    void show(std::function<void()> onSignedIn, bool disableUnlockList) override
    {
        ++openings;
        lastFlag = disableUnlockList;
        pending = std::move(onSignedIn);
    }
    void signIn()
    {
        Model::instance().setLoggedIn(true);
        if (auto callback = std::exchange(pending, {})) callback();
    }

    int openings = 0;
    bool lastFlag = false;
    std::function<void()> pending;
};

// A stage of the environment's size with the shipped art, configuration and site data in the model, and the
// recording login dialog behind Model::login.
class DialogFixture : public WidgetFixture {
protected:
    static int stageWidthOf(const std::string& environment) { return environment == Model::FLAG_SHIP ? 990 : 480; }
    static int stageHeightOf(const std::string& environment) { return environment == Model::FLAG_SHIP ? 600 : 800; }

    explicit DialogFixture(const std::string& environment = Model::FLAG_SHIP)
        : WidgetFixture(stageWidthOf(environment), stageHeightOf(environment))
    {
        Model& model = Model::instance();
        model.setEnvironment(environment);
        model.setAppConfigXML(shipped("app_config.xml"));
        model.setSiteDataXML(shipped("site_data.xml"));
        model.setLoginScrimRef(m_login);
    }

    static Model::Document shipped(const std::string& file)
    {
        auto document = std::make_shared<pugi::xml_document>();
        document->load_file((std::string(QM_DATA_DIR) + "/xml/" + file).c_str());
        return document;
    }

    RecordingLoginDialog& login() { return *m_login; }

private:
    std::shared_ptr<RecordingLoginDialog> m_login = std::make_shared<RecordingLoginDialog>();
};

}  // namespace qm
