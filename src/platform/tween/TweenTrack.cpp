/*
 * Turns a tween's goals into tracks, one closure per channel. TweenTrack::start fills a TrackList,
 * whose add methods read the node's present values and capture them with the goal; later each
 * closure gets the node and the eased fraction and writes the value in between. The colour-matrix
 * closures also keep a reference to the ColorAdjustments passed in, so it must outlive the tracks.
 */
#include "platform/tween/TweenTrack.h"

#include "platform/display/DisplayObject.h"
#include "platform/tween/ColorAdjustments.h"
#include "platform/tween/NodeFilters.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

using Properties = TweenProperties;

// This form gives exactly from at s = 0 and exactly to at s = 1, which from + (to - from) * s can
// miss by rounding.
double lerp(double from, double to, double s)
{
    return from * (1 - s) + to * s;
}

std::uint32_t lerpColor(std::uint32_t from, std::uint32_t to, double s)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double value = lerp((from >> shift) & 0xFF, (to >> shift) & 0xFF, s);
        // An eased s can pass 1: going from 0 to 255, s = 1.1 gives about 280, and without the
        // clamp the extra bit would spill into the next channel.
        result |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
    }
    return result;
}

Point lerpPoint(const Point& from, const Point& to, double s)
{
    return {lerp(from.x, to.x, s), lerp(from.y, to.y, s)};
}

// Quadratic pieces, one per control point, joined halfway between successive control points.
Point bezierPoint(const Point& start, const std::vector<Point>& controls, const Point& end, double s)
{
    // controls must not be empty, or the clamp below would have its upper bound under its lower
    // one; addPosition builds curves only from a non-empty list.
    const int pieces = static_cast<int>(controls.size());
    // With two controls, s = 0.75 gives piece 1 and u = 0.5; s = 1 would give piece 2, so the
    // clamp keeps it at piece 1 with u = 1.
    const int piece = std::clamp(static_cast<int>(std::floor(s * pieces)), 0, pieces - 1);
    // u is not clamped, so an s outside 0..1 runs on along the first or last piece.
    const double u = s * pieces - piece;
    const Point& control = controls[piece];
    const Point from = piece == 0 ? start : lerpPoint(controls[piece - 1], control, 0.5);
    const Point to = piece == pieces - 1 ? end : lerpPoint(control, controls[piece + 1], 0.5);
    return lerpPoint(lerpPoint(from, control, u), lerpPoint(control, to, u), u);
}

// Builds the tracks of one tween for one node. It lives only during TweenTrack::start; its
// closures write to the node they are given, not to m_node, so they do not depend on this object
// afterwards.
class TrackList {
public:
    TrackList(DisplayObject& node, unsigned channels) : m_node(node), m_channels(channels) {}

    bool wants(unsigned channel) const { return (m_channels & channel) != 0; }
    void add(unsigned channel, TweenTrack::Apply apply)
    {
        // Channels released during the tween's delay are no longer in the mask and get no track.
        if (wants(channel)) m_tracks.emplace_back(channel, std::move(apply));
    }

    void addNumber(unsigned channel, const std::optional<double>& goal, double (DisplayObject::*get)() const,
                   void (DisplayObject::*set)(double))
    {
        if (!goal) return;
        // The getter runs now, as the closure is made, so from stays fixed while the node moves.
        add(channel, [from = (m_node.*get)(), to = *goal, set](DisplayObject& node, double s) {
            (node.*set)(lerp(from, to, s));
        });
    }

    void addPosition(const Properties& p)
    {
        if (p.bezier.empty()) {
            addNumber(Properties::X, p.x, &DisplayObject::x, &DisplayObject::setX);
            addNumber(Properties::Y, p.y, &DisplayObject::y, &DisplayObject::setY);
            return;
        }
        const Point start{m_node.x(), m_node.y()};
        const Point end{p.x.value_or(start.x), p.y.value_or(start.y)};
        // Each axis has its own track and its own copy of the points, so one can be released while
        // the other goes on along the curve.
        add(Properties::X, [=, controls = p.bezier](DisplayObject& node, double s) {
            node.setX(bezierPoint(start, controls, end, s).x);
        });
        add(Properties::Y, [=, controls = p.bezier](DisplayObject& node, double s) {
            node.setY(bezierPoint(start, controls, end, s).y);
        });
    }

    void addAlphaWithVisibility(double goal)
    {
        // add would skip the track by itself, but the node must not be shown either when alpha is
        // not driven.
        if (!wants(Properties::ALPHA)) return;
        if (goal > 0) m_node.setVisible(true);
        add(Properties::ALPHA, [from = m_node.alpha(), goal](DisplayObject& node, double s) {
            const double value = lerp(from, goal, s);
            node.setAlpha(value);
            // A fade to 0 hides the node while value is 0 or less; with a goal above 0 it stays
            // shown even if an overshooting s takes value to 0.
            node.setVisible(value > 0 || goal > 0);
        });
    }

    void addTint(const Properties::Tint& goal)
    {
        const ColorTransform from = m_node.colorTransform();
        // Copied from the start so that the alpha multiplier and offset keep their values.
        ColorTransform to = from;
        // Colour 0xFF8000 at amount 0.5 gives multipliers of 0.5 and offsets of 127.5, 64 and 0.
        to.redMultiplier = to.greenMultiplier = to.blueMultiplier = 1 - goal.amount;
        to.redOffset = goal.amount * ((goal.color >> 16) & 0xFF);
        to.greenOffset = goal.amount * ((goal.color >> 8) & 0xFF);
        to.blueOffset = goal.amount * (goal.color & 0xFF);
        add(Properties::TINT, [from, to](DisplayObject& node, double s) {
            node.setColorTransform({lerp(from.redMultiplier, to.redMultiplier, s),
                                    lerp(from.greenMultiplier, to.greenMultiplier, s),
                                    lerp(from.blueMultiplier, to.blueMultiplier, s),
                                    lerp(from.alphaMultiplier, to.alphaMultiplier, s),
                                    lerp(from.redOffset, to.redOffset, s), lerp(from.greenOffset, to.greenOffset, s),
                                    lerp(from.blueOffset, to.blueOffset, s),
                                    lerp(from.alphaOffset, to.alphaOffset, s)});
        });
    }

    void addGlow(const Properties::Glow& goal)
    {
        // Without a glow to start from, one grows out of nothing in the goal's colour.
        const Properties::Glow from =
            NodeFilters::glow(m_node).value_or(Properties::Glow{goal.color, 0, 0, 0, goal.strength, goal.quality});
        add(Properties::GLOW, [from, goal](DisplayObject& node, double s) {
            NodeFilters::setGlow(node, {lerpColor(from.color, goal.color, s), lerp(from.alpha, goal.alpha, s),
                                        lerp(from.blurX, goal.blurX, s), lerp(from.blurY, goal.blurY, s),
                                        lerp(from.strength, goal.strength, s),
                                        static_cast<int>(std::lround(lerp(from.quality, goal.quality, s)))});
        });
    }

    void addColorize(const Properties::Colorize& goal, ColorAdjustments& adjustments)
    {
        const ColorAdjustment from = adjustments.current(m_node);
        // From no colorize, the tone is the goal's from the start: only the amount grows.
        const std::uint32_t fromColor = from.colorizeAmount == 0 ? goal.color : from.colorizeColor;
        add(Properties::COLORIZE, [&adjustments, from, fromColor, goal](DisplayObject& node, double s) {
            // Read afresh at each step so that a contrast track on the same node keeps its part:
            // both write to one shared filter.
            ColorAdjustment value = adjustments.current(node);
            value.colorizeColor = lerpColor(fromColor, goal.color, s);
            value.colorizeAmount = lerp(from.colorizeAmount, goal.amount, s);
            adjustments.set(node, value);
        });
    }

    void addContrast(double goal, ColorAdjustments& adjustments)
    {
        add(Properties::CONTRAST, [&adjustments, from = adjustments.current(m_node).contrast, goal](
                                      DisplayObject& node, double s) {
            ColorAdjustment value = adjustments.current(node);
            value.contrast = lerp(from, goal, s);
            adjustments.set(node, value);
        });
    }

    // Moves the tracks out, so it has to be the last call.
    std::vector<TweenTrack> take() { return std::move(m_tracks); }

private:
    DisplayObject& m_node;
    unsigned m_channels;
    std::vector<TweenTrack> m_tracks;
};

}  // namespace

std::vector<TweenTrack> TweenTrack::start(DisplayObject& node, const TweenProperties& p, unsigned channels,
                                          ColorAdjustments& adjustments)
{
    TrackList tracks(node, channels);
    tracks.addPosition(p);
    // A size wins over a scale of the same axis, and alpha with visibility over plain alpha.
    if (p.width)
        tracks.addNumber(Properties::SCALE_X, p.width, &DisplayObject::width, &DisplayObject::setWidth);
    else
        tracks.addNumber(Properties::SCALE_X, p.scaleX, &DisplayObject::scaleX, &DisplayObject::setScaleX);
    if (p.height)
        tracks.addNumber(Properties::SCALE_Y, p.height, &DisplayObject::height, &DisplayObject::setHeight);
    else
        tracks.addNumber(Properties::SCALE_Y, p.scaleY, &DisplayObject::scaleY, &DisplayObject::setScaleY);
    tracks.addNumber(Properties::ROTATION, p.rotation, &DisplayObject::rotation, &DisplayObject::setRotation);
    if (p.alphaWithVisibility)
        tracks.addAlphaWithVisibility(*p.alphaWithVisibility);
    else
        tracks.addNumber(Properties::ALPHA, p.alpha, &DisplayObject::alpha, &DisplayObject::setAlpha);
    if (p.tint) tracks.addTint(*p.tint);
    if (p.glow) tracks.addGlow(*p.glow);
    if (p.colorize) tracks.addColorize(*p.colorize, adjustments);
    if (p.contrast) tracks.addContrast(*p.contrast, adjustments);
    return tracks.take();
}

}  // namespace qm
