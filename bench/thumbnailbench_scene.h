#pragma once

// A photo-like picture drawn from a seed, one row at a time: a smooth
// gradient, soft-shaded ellipses and rectangles (some striped at a few pixels'
// period, like fabric or foliage), and per-pixel grain, mostly in brightness,
// as a camera's sensor leaves it.

#include <QList>
#include <QtGlobal>

class Scene
{
public:
    Scene(int width, int height, quint64 seed);

    // Writes row y (0 <= y < height) as width RGB triples to rgb.
    void drawRow(int y, unsigned char *rgb) const;

    const int width;
    const int height;

private:
    struct Shape {
        bool ellipse;
        float centreX, centreY, radiusX, radiusY;
        float colour[3];
        float stripeAmplitude, stripeX, stripeY, stripePhase;
    };
    void paintShape(const Shape &shape, int y, float *row) const;
    void addGrain(int y, float *row) const;

    const quint64 m_seed;
    float m_corners[4][3];  // top left, top right, bottom left, bottom right
    QList<Shape> m_shapes;
};
