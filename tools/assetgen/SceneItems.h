// The things a level scene is made of: each kind of object knows how to draw itself at a
// given size, whether it looks different mirrored, which of its details can change and
// which colours suit it.
#pragma once

#include "Canvas.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace art {

enum class Kind {
    // outdoors
    Flower, Tulip, Mushroom, Bush, Rock, Bird, Butterfly, Cloud, Balloon, Apple, Ladybug,
    Snail, PineTree, Tree, House, Umbrella, BeachBall, Shell, Starfish, Sailboat, Crab, Fish,
    Kite, Duck,
    // indoors and town
    Cup, Teapot, Books, Lamp, WallClock, PottedPlant, Painting, Ball, Candle, ToyCar, Car,
    StreetLamp, ShopWindow, Cupcake, Bottle,
    // far and fantastic
    Planet, Star, Rocket, Crystal, Gem, Ufo, Moon, Jellyfish, Coral, Seaweed, Bubble, Potion,
    Candy, Lollipop, Tower, Snowman, Mitten,
    Count
};

struct Item {
    Kind kind = Kind::Flower;
    double x = 0, y = 0;  // centre of the drawing, in copy pixels (y down)
    double size = 40;     // height of the drawing
    Rgb color{1, 0, 0};
    Rgb accent{1, 1, 0};
    bool flip = false;    // mirrored left to right
    bool detail = false;  // the other look of the kind's changeable detail
    bool hidden = false;
    double tilt = 0;      // radians
};


// Draws the item with its soft shading and outline.
void drawItem(cairo_t* cr, const Item& item);

// Where the changeable detail of a host item lies, relative to its centre, and how big it is.
struct Detail {
    double dx, dy, radius;
};
Detail detailOf(const Item& item);

// A few colours, kept in a table entry.
struct Colours {
    std::array<Rgb, 3> list{};
    std::size_t count = 0;
    constexpr Colours() = default;
    constexpr Colours(std::initializer_list<Rgb> colours) {
        for (const Rgb& c : colours) list[count++] = c;
    }
    constexpr bool empty() const { return count == 0; }
    constexpr const Rgb* begin() const { return list.data(); }
    constexpr const Rgb* end() const { return list.data() + count; }
};

// Everything a scene knows about one kind of object. A new kind is its name in Kind, its
// drawing and one entry in the kind table.
struct KindInfo {
    Kind kind;
    const char* name;
    void (*draw)(cairo_t*, const Item&, double size);  // about the centre, size high
    double aspect = 1;        // width / height of the drawing
    bool asymmetric = false;  // mirroring shows
    bool hasDetail = false;   // a detail can change (Item::detail)
    bool host = false;        // large: its changeable detail lies off centre, at 'detail'
    bool plain = false;       // a plain puff: too dull to make a difference of its own
    Detail detail = {0, 0, 0.5};  // the changeable detail, in fractions of the size
    Colours colours = {};     // its natural colours; none: any of the item colours
    Colours recolours = {};   // believable other colours; none: an item colour far from its own
    struct {
        double min, max;
    } fillerSize = {30, 50};  // height as a filler, before the depth scale
};

const KindInfo& info(Kind kind);

}  // namespace art
