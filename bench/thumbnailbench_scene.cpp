/*
 * Draws a made-up picture that depends only on its size and seed. The constructor spends one
 * random stream on the corner colours and the shapes; after that nothing changes. drawRow lays
 * down the gradient, paints the shapes over it and adds the grain, all in floating point, and
 * rounds once at the end. No row depends on another, so rows can be drawn in any order.
 */
#include "thumbnailbench_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kShapes = 16;
constexpr float kLumaGrain = 14.0f;   // the grain's largest step in brightness, of 255
constexpr float kChromaGrain = 5.0f;  // and in each colour apart

// SplitMix64: a small, fast generator whose every seed gives a good stream.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 24 bits are kept because a float holds them exactly; the largest result is 16777215
    // / 16777216, so rounding never reaches 1.
    float unit() { return float(next() >> 40) / float(1 << 24); }  // [0, 1)
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    quint64 m_state;
};

}  // namespace

Scene::Scene(int width, int height, quint64 seed) : width(width), height(height), m_seed(seed)
{
    // The order of the draws is part of the picture: a call added or moved here changes what
    // follows for the same seed.
    Random random(seed);
    for (auto &corner : m_corners) {
        for (float &channel : corner)
            channel = random.between(30, 225);
    }
    const float side = float(std::min(width, height));
    for (int i = 0; i < kShapes; ++i) {
        Shape shape{};
        shape.ellipse = random.unit() < 0.5f;
        shape.centreX = random.between(0, float(width));
        shape.centreY = random.between(0, float(height));
        shape.radiusX = random.between(0.05f, 0.3f) * side;
        shape.radiusY = random.between(0.05f, 0.3f) * side;
        for (float &channel : shape.colour)
            channel = random.between(10, 245);
        // Shapes that miss this chance keep the amplitude 0 set by Shape{}, which paintShape takes
        // as no stripes.
        if (random.unit() < 0.4f) {
            const float period = random.between(3, 24);
            const float angle = random.between(0, 3.14159f);
            shape.stripeAmplitude = random.between(8, 40);
            // A step of one period along the angle adds a full turn to the sine. Period 8 at angle
            // 0 gives stripeX 0.7854 and stripeY 0: upright stripes repeating every 8 pixels.
            shape.stripeX = std::cos(angle) * 6.2832f / period;
            shape.stripeY = std::sin(angle) * 6.2832f / period;
            shape.stripePhase = random.between(0, 6.2832f);
        }
        m_shapes.append(shape);
    }
}

void Scene::paintShape(const Shape &shape, int y, float *row) const
{
    const float dy = (float(y) - shape.centreY) / shape.radiusY;
    // Rows outside the shape end here, which also keeps the root below from a negative argument.
    if (dy <= -1 || dy >= 1)
        return;
    const float half = shape.ellipse ? shape.radiusX * std::sqrt(1 - dy * dy) : shape.radiusX;
    const int from = std::max(0, int(shape.centreX - half));
    const int to = std::min(width, int(shape.centreX + half));
    const float shade = 1.0f - 0.25f * (dy + 1) / 2;  // lit from above
    for (int x = from; x < to; ++x) {
        const float stripe = shape.stripeAmplitude == 0
            ? 0
            : shape.stripeAmplitude * std::sin(shape.stripeX * float(x) + shape.stripeY * float(y) + shape.stripePhase);
        for (int c = 0; c < 3; ++c)
            row[3 * x + c] = shape.colour[c] * shade + stripe;
    }
}

void Scene::addGrain(int y, float *row) const
{
    // Each row seeds its own generator, so its grain is the same whichever rows were drawn before.
    Random random(m_seed * 0x100000001B3ull + quint64(y));
    for (int x = 0; x < width; ++x) {
        const quint64 bits = random.next();
        // Sums of two uniform bytes: a triangular spread around 0.
        const auto spread = [bits](int shift, float size) {
            return (float((bits >> shift) & 0xFF) + float((bits >> (shift + 8)) & 0xFF) - 255.0f) * size / 255.0f;
        };
        const float luma = spread(0, kLumaGrain);
        // Brightness uses bits 0 to 15 and the colours 16 to 31, 32 to 47 and 48 to 63, so one
        // draw serves the whole pixel.
        for (int c = 0; c < 3; ++c)
            row[3 * x + c] += luma + spread(16 + 16 * c, kChromaGrain);
    }
}

void Scene::drawRow(int y, unsigned char *rgb) const
{
    std::vector<float> row(size_t(width) * 3);
    const float down = height > 1 ? float(y) / float(height - 1) : 0;
    for (int x = 0; x < width; ++x) {
        const float across = width > 1 ? float(x) / float(width - 1) : 0;
        for (int c = 0; c < 3; ++c) {
            const float top = m_corners[0][c] + (m_corners[1][c] - m_corners[0][c]) * across;
            const float bottom = m_corners[2][c] + (m_corners[3][c] - m_corners[2][c]) * across;
            row[3 * x + c] = top + (bottom - top) * down;
        }
    }
    // Later shapes cover earlier ones, and the grain comes last so that it lies on the shapes too.
    for (const Shape &shape : m_shapes)
        paintShape(shape, y, row.data());
    addGrain(y, row.data());
    for (size_t i = 0; i < row.size(); ++i)
        rgb[i] = static_cast<unsigned char>(std::clamp(row[i] + 0.5f, 0.0f, 255.0f));
}
