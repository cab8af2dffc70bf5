#pragma once

// In a row whose items stand `spacing` apart, a flexible space is an item too, with the
// spacing on both of its sides: keeping at least `minimum` of its own, it holds its two
// neighbours this far apart at the least.
constexpr double leastGap(double spacing, double minimum)
{
    return spacing + minimum + spacing;
}
