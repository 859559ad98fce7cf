/*
 * Saves a picture as a new PNG in a folder and reports the outcome through the clock. addBitmap
 * encodes and writes during the call, so the picture need not outlive it. save writes the bytes to
 * a temporary file, and publish then gives them the first free name of the current second. The
 * temporary file is removed whether or not a name was found.
 */
#include "platform/device/DesktopCameraRoll.h"

#include "platform/device/AtomicFile.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Clock.h"

#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace qm {

namespace {

constexpr unsigned PICTURE_MODE = 0644;

std::string picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // An empty folder makes supportsAddBitmap answer false.
    if (pictures.isEmpty()) return {};
    return (std::filesystem::path(pictures.toStdString()) / DesktopCameraRoll::FOLDER_NAME).string();
}

std::string localStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Zeros pad the number, so 7 becomes 007 and names of one second sort in order; the highest number
// publish tries, 999, still fits three digits.
std::string pictureName(const std::string& stamp, int number)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "Quillmoor-" + stamp + "-" + digits + ".png";
}

}  // namespace

DesktopCameraRoll::DesktopCameraRoll(std::optional<std::string> folder)
    : m_folder(folder ? std::move(*folder) : picturesFolder())
{
}

void DesktopCameraRoll::addBitmap(const BitmapData& picture, Done done)
{
    std::string error;
    const bool saved = save(picture, error);
    if (!saved) std::cerr << "quillmoor: the picture was not saved to " << m_folder << " (" << error << ")\n";
    // The answer is handed to the clock with a delay of 0 instead of being called here, and
    // carries its own copy of the result.
    Clock::instance().callLater(*this, 0, [done = std::move(done), saved] { done(saved); });
}

bool DesktopCameraRoll::save(const BitmapData& picture, std::string& error)
{
    const std::vector<std::uint8_t> png = picture.encodePng();
    if (png.empty()) {
        error = "the picture is empty";
        return false;
    }
    std::error_code failed;
    std::filesystem::create_directories(m_folder, failed);
    if (failed) {
        error = "cannot make the folder: " + failed.message();
        return false;
    }
    // The process id keeps two running programs off the same temporary file, and the count does so
    // for two saves of one program.
    const std::string temporary = (std::filesystem::path(m_folder) / (".Quillmoor-" + std::to_string(::getpid()) +
                                                                      "-" + std::to_string(++m_saves) + ".tmp"))
                                      .string();
    if (!AtomicFile::writeTemporary(temporary, png, error, PICTURE_MODE)) return false;
    const bool published = publish(temporary, error);
    AtomicFile::remove(temporary);
    return published;
}

bool DesktopCameraRoll::publish(const std::string& temporary, std::string& error) const
{
    // The stamp is taken once, so every number is tried against the same second even if the clock
    // moves on meanwhile.
    const std::string stamp = localStamp();
    for (int number = 0; number < NAMES_PER_SECOND; ++number) {
        bool taken = false;
        const std::string target = (std::filesystem::path(m_folder) / pictureName(stamp, number)).string();
        if (AtomicFile::publishNew(temporary, target, taken, error)) return true;
        // Only a taken name leads to the next number; another failure ends the search with the
        // error publishNew gave.
        if (!taken) return false;
    }
    error = "every name of this second is taken";
    return false;
}

}  // namespace qm
