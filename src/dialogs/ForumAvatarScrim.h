#pragma once

#include "character/Character.h"
#include "dialogs/DialogFrame.h"
#include "platform/net/UrlRequest.h"
#include "platform/time/Clock.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class SaveShareEvent;

// Turns the current avatar into the site's forum avatars: one picture per configured expression, made one
// after another on a private avatar with the shared compositor, each uploaded as PNG as soon as it exists.
// A run ends with the complete text when every upload was answered without a failure, with the error text
// otherwise; closing the dialog ends the run, and nothing that comes back from it counts any more.
class ForumAvatarScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "forumAvatarScrim";
    static inline const std::string UPLOAD_BUTTON = "uploadBtn";
    static constexpr int MAX_RETRIES = 3;
    static constexpr double EXPRESSION_Z = 50;

    ForumAvatarScrim();
    ~ForumAvatarScrim() override;

    // The expression picture of `position` for the avatar the XML describes; the body type is written from
    // its number, so nothing of the XML's text reaches the address.
    static std::string expressionPicture(const pugi::xml_node& character, int position);

private:
    struct PendingUpload {
        int position = 0;
        UrlRequest request;
        int retries = 0;
    };

    void onBuilt() override;
    void onButton(const std::string& name) override;
    void onOpen(SaveShareEvent& event);
    void startRun();
    void endRun();
    void makePicture();
    CharacterItemPtr expressionItem(const pugi::xml_node& character, int position) const;
    void pictureReady(std::uint64_t run);
    void upload(std::uint64_t run, const PendingUpload& entry);
    void onReply(std::uint64_t run, const std::string& text);
    void onUploadFailed(std::uint64_t run, int position);
    void finish(const std::string& messageKey);
    std::string uploadAddress(int position) const;
    static bool answeredWithSuccess(const std::string& text);

    CharacterPtr m_avatar = std::make_shared<Character>();
    // Every run has its own number; what belongs to another run is ignored.
    std::uint64_t m_run = 0;
    int m_total = 0;
    int m_next = 0;
    int m_replies = 0;
    int m_successes = 0;
    std::vector<PendingUpload> m_pending;
    ScheduledCall m_nextPicture;
};

}  // namespace qm
