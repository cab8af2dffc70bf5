/*
 * Uppercases the title only for painting; the accessible name keeps it as written, and TextLine's
 * accessibility prefers that name.
 */
#include "UI/Style/SectionTitle.h"

namespace {

constexpr double letterSpacing = 0.6;

} // namespace

SectionTitle::SectionTitle(double size, QWidget* parent)
    : TextLine(size, QFont::DemiBold, Tone::faint, parent)
{
    setLetterSpacing(letterSpacing);
}

void SectionTitle::setTitle(const QString& title)
{
    setText(title.toUpper());
    setAccessibleName(title);
}
