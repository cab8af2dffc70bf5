#pragma once

#include "UI/Style/TextLine.h"

// A section's title in faint capitals, spaced out; assistive technology reads it as written.
class SectionTitle : public TextLine {
public:
    SectionTitle(double size, QWidget* parent);

    void setTitle(const QString& title);
};
