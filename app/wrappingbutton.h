#pragma once

#include <QPushButton>

// A push button that wraps its caption inside its fixed size, for the tall
// buttons whose captions are longer than one line.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    // The part of the button that the caption may take.
    QRect captionArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
