/*
 * Turns the command line into StartOptions in one pass from left to right. parse() splits each
 * argument into a name and a value and checks the name, then apply() checks the value and stores
 * it in a ParseState. The first bad argument ends the pass with a message, and a repeated option
 * overwrites the earlier one. The stage size is filled in after the loop, since its default
 * depends on an environment that may be named after other options.
 */
#include "platform/host/StartOptions.h"

#include <array>
#include <charconv>
#include <set>

namespace qm {

namespace {

constexpr std::array ENVIRONMENTS = {"flagShip", "mobileSite", "mobileApp"};

struct StageSize {
    int width;
    int height;
};

// What the options given so far say; the stage size is settled once the environment is known.
struct ParseState {
    StartOptions options;
    std::optional<StageSize> stage;
    std::string error;
};

// The whole of `text` as a number from 1 to `max`; nothing for anything else.
template <class Number>
std::optional<Number> wholeNumberUpTo(std::string_view text, Number max)
{
    Number value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text or a number too large for the type sets a failing status, and the test of
    // `end` refuses trailing characters, so "12px" gives nothing. from_chars skips no leading
    // spaces and takes no plus sign.
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > max) return std::nullopt;
    return value;
}

std::optional<int> stageSide(std::string_view text)
{
    return wholeNumberUpTo(text, StartOptions::MAX_STAGE_SIDE);
}

std::optional<StageSize> stageSize(std::string_view text)
{
    // The first x splits the text, so "990x600" gives 990 and 600, while "1x2x3" fails because
    // "2x3" is not a whole number.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = stageSide(text.substr(0, x));
    const auto height = stageSide(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return StageSize{*width, *height};
}

bool isEnvironment(const std::string& value)
{
    for (const char* name : ENVIRONMENTS) {
        if (value == name) return true;
    }
    return false;
}

const std::set<std::string>& optionNames()
{
    // A name listed here also needs its own branch in apply(); without one it falls to the last
    // branch and is stored as the screenshot path.
    static const std::set<std::string> names = {"--browser", "--localAppConfig", "--root", "--data-dir", "--stage",
                                                   "--screenshot", "--picture-memory"};
    return names;
}

// Takes one option's value; false with the state's error set when the value is bad.
bool apply(const std::string& name, const std::string& value, ParseState& state)
{
    StartOptions& options = state.options;
    if (name == "--browser") {
        // An empty value is the default, as for a web page that passes the parameter blank.
        if (!value.empty() && !isEnvironment(value)) {
            state.error = "unknown --browser value \"" + value + "\" (use flagShip, mobileSite or mobileApp)";
            return false;
        }
        options.browser = value.empty() ? "flagShip" : value;
    } else if (name == "--localAppConfig") {
        options.localAppConfig = value;
    } else if (name == "--stage") {
        // Only remembered here; parse() copies it into the options at the end, so --stage wins
        // over the environment's size in either order.
        state.stage = stageSize(value);
        if (!state.stage) {
            state.error = "--stage needs WIDTHxHEIGHT in whole pixels from 1 to " +
                          std::to_string(StartOptions::MAX_STAGE_SIDE) + ", not \"" + value + "\"";
            return false;
        }
    } else if (name == "--picture-memory") {
        const auto mib = wholeNumberUpTo(value, StartOptions::MAX_PICTURE_MEMORY_MIB);
        if (!mib) {
            state.error = "--picture-memory needs a whole number of MiB from 1 to " +
                          std::to_string(StartOptions::MAX_PICTURE_MEMORY_MIB) + ", not \"" + value + "\"";
            return false;
        }
        options.pictureMemoryMiB = *mib;
    } else {
        // The three path options share this branch. An empty value is refused, because an empty
        // field stands for "not given".
        if (value.empty()) {
            state.error = name + " needs a value";
            return false;
        }
        (name == "--root" ? options.root : name == "--data-dir" ? options.dataDir : options.screenshotPath) = value;
    }
    return true;
}

}  // namespace

std::optional<StartOptions> StartOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    ParseState state;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            // The pass goes on, so a bad argument after --help still makes parse() fail.
            state.options.helpRequested = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Without an equals sign `equals` is npos and the whole argument is the name. Only the
        // first sign splits, so "--root=a=b" has the value "a=b".
        const std::string name = argument.substr(0, equals);
        if (!optionNames().contains(name)) {
            error = "unknown argument \"" + argument + "\"";
            return std::nullopt;
        }
        // Guards the step to the next argument below. "--root=" passes this test with an empty
        // value, which apply() judges.
        if (equals == std::string::npos && i + 1 == arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // The separate form takes the next argument whatever it looks like: "--root --stage" sets
        // the root to "--stage". The increment keeps the loop from reading that value as an
        // option.
        const std::string value = equals == std::string::npos ? arguments[++i] : argument.substr(equals + 1);
        if (!apply(name, value, state)) {
            error = state.error;
            return std::nullopt;
        }
    }
    StartOptions& options = state.options;
    const bool wide = options.browser == "flagShip";
    // Without --stage, "--browser=mobileApp" gives 480x800; with "--stage 800x600" both sides come
    // from the option and the environment has no say.
    options.stageWidth = state.stage ? state.stage->width : (wide ? WIDE_STAGE_WIDTH : TALL_STAGE_WIDTH);
    options.stageHeight = state.stage ? state.stage->height : (wide ? WIDE_STAGE_HEIGHT : TALL_STAGE_HEIGHT);
    return options;
}

std::string StartOptions::usage()
{
    return "usage: quillmoor [--browser=flagShip|mobileSite|mobileApp] [--localAppConfig=PATH] [--root DIR]\n"
           "                 [--data-dir DIR] [--stage WIDTHxHEIGHT] [--picture-memory MIB]\n"
           "  --browser         the environment (default flagShip)\n"
           "  --localAppConfig  the application configuration (default xml/app_config.xml)\n"
           "  --root            the install directory holding xml/, images/, fonts/, art/, sounds/\n"
           "                    (default: the data folder next to the program)\n"
           "  --data-dir        where the device version keeps the saved gallery (default: the user's data\n"
           "                    folder, or QUILLMOOR_DATA_DIR when set)\n"
           "  --stage           the stage size (default 990x600 on flagShip, 480x800 otherwise)\n"
           "  --picture-memory  how many MiB the decoded pictures kept ready to draw may take (default " +
           std::to_string(DecodedPictureCache::DEFAULT_BUDGET / DecodedPictureCache::MIB) + ")\n";
}

}  // namespace qm
