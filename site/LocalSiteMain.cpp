#include "site/LocalSite.h"
#include "site/LocalSiteFileRoute.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteAnalyticsRoutes.h"
#include "site/SiteFacebookRoutes.h"
#include "site/SiteForumRoutes.h"
#include "site/SiteGalleryRoutes.h"
#include "site/SiteUnlockRoutes.h"
#include "site/SiteMailRoutes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

// quillmoor-site: the local web site beside the program. Serves the install folder's files and prints the
// address it listens on.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption("port", "Port on 127.0.0.1 (0: a free one).", "port", "0");
    const QCommandLineOption dataOption("data", "Folder whose files the site serves.", "folder",
                                        QCoreApplication::applicationDirPath() + "/data");
    const QCommandLineOption galleriesOption("galleries", "Folder where the site keeps the saved galleries.",
                                             "folder", QCoreApplication::applicationDirPath() + "/site-galleries");
    const QCommandLineOption outboxOption("outbox", "Folder where the e-mail service writes each mail it accepts.",
                                          "folder", QCoreApplication::applicationDirPath() + "/site-outbox");
    const QCommandLineOption demoUserOption("demo-user", "User name of the demo account.", "name", "demo");
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.addOption(galleriesOption);
    parser.addOption(outboxOption);
    parser.addOption(demoUserOption);
    parser.process(app);

    bool portIsNumber = false;
    const uint port = parser.value(portOption).toUInt(&portIsNumber);
    if (!portIsNumber || port > 65535) {
        std::fprintf(stderr, "quillmoor-site: --port needs a number from 0 to 65535\n");
        return 2;
    }
    qm::LocalSite site;
    site.addRoute("/", std::make_shared<qm::LocalSiteFileRoute>(parser.value(dataOption).toStdString(), "/"));
    // The demo password is a setting of whoever runs the site, never part of the program.
    const char* demoPassword = std::getenv("QM_SITE_DEMO_PASSWORD");
    if (!demoPassword || !*demoPassword) {
        std::fprintf(stderr, "quillmoor-site: QM_SITE_DEMO_PASSWORD is not set; the demo account cannot sign in\n");
    }
    const auto accounts = qm::SiteAccountRoutes::install(
        site, {{parser.value(demoUserOption).toStdString(), demoPassword ? demoPassword : "", "123"}});
    const std::string galleries = parser.value(galleriesOption).toStdString();
    qm::SiteGalleryRoutes::install(site, accounts, galleries);
    qm::SiteForumRoutes::install(site, accounts, galleries + "/forum");
    qm::SiteUnlockRoutes::install(site, accounts, galleries + "/unlocks");
    qm::SiteFacebookRoutes::install(site, galleries + "/facebook-photos");
    // The e-mail check word and picture marker are the ones the program's shipped configuration shares with the
    // service.
    const std::string configFile = parser.value(dataOption).toStdString() + "/xml/app_config.xml";
    qm::SiteMailRoutes::install(site, qm::SiteMailRoutes::settingsIn(configFile),
                                parser.value(outboxOption).toStdString());
    const qm::SiteAnalyticsRoutes analytics(site);
    if (!site.start(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "quillmoor-site: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("quillmoor-site: listening on %s\n", site.url("/").c_str());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
