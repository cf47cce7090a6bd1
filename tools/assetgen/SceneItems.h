// The things a level scene is made of: each kind of object knows how to draw itself at a
// given size, whether it looks different mirrored, and which of its details can change.
#pragma once

#include "Canvas.h"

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

struct KindInfo {
    const char* name;
    double aspect;      // width / height of the drawing
    bool asymmetric;    // mirroring shows
    bool hasDetail;     // a detail can change
    bool host;          // large: its changeable detail lies off centre (see detailOffset)
};

const KindInfo& info(Kind kind);

// Draws the item with its soft shading and outline.
void drawItem(cairo_t* cr, const Item& item);

// Where the changeable detail of a host item lies, relative to its centre, and how big it is.
struct Detail {
    double dx, dy, radius;
};
Detail detailOf(const Item& item);

}  // namespace art
