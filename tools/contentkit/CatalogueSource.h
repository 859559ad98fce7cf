#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The authored description of the cast (content/catalogue.xml): body shapes, slots, items and the art
// and recipe of every layer, from which the character data and all pictures are made.
class CatalogueSource {
public:
    using Values = std::map<std::string, std::string>;

    struct Layer {
        std::string name;
        std::string paint;
        std::string art;  // overrides the object's art when set
        int z = 0;
        bool tintable = false;
        std::string tg;
        std::string color;  // six hex digits or empty
        bool mask = false;
        std::string hh;
        Values values;
    };
    struct Object {
        std::string name;
        int number = 0;
        std::string art;
        bool locked = false;
        std::vector<int> only;  // body type indexes this object is made for; empty: all
        Values values;
        std::vector<Layer> layers;
    };
    struct Slot {
        std::string name;
        std::string code;
        int number = 0;
        std::vector<std::string> thumbUnder;  // body layers drawn under the item in its thumbnail
        std::vector<Object> objects;
    };
    struct BodyType {
        std::string name;
        int id = 0;
        bool locked = false;
        std::vector<std::string> lacks;
        Values values;
    };
    struct Background {
        std::string file;
        std::string name;
        std::string art;
    };
    struct Size {
        std::string suffix;
        int width = 0;
        int height = 0;
    };
    struct Expression {
        std::string fileBase;
        std::string art;
        std::string paint;
    };
    struct Picture {
        std::string path;
        std::string art;
        int width = 0;
        int height = 0;
    };

    int width = 200;
    int height = 320;
    int fullScale = 4;
    double deviceScale = 0.75;
    int thumbSize = 50;
    double outlineWidth = 2;
    std::string outlineColor = "#2b2233";
    Values values;
    std::vector<BodyType> bodyTypes;
    std::vector<Slot> slots;
    std::vector<Background> backgrounds;
    std::vector<Size> sizes;
    std::vector<Expression> expressions;
    std::vector<Picture> pictures;

    // Empty with `error` naming the element at fault when the file cannot be used.
    static std::optional<CatalogueSource> load(const std::string& path, std::string& error);
};

}  // namespace qm
