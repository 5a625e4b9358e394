#pragma once

#include "core/filter/filter_criteria.h"

// Two classes bring their alignment: a Paladin is good and a Nephandi evil. Choices are
// indexes of ClassChoices and AlignChoices, NoChoice for none.

// The align choice once the class is chosen: Good for a Paladin, Evil for a Nephandi, else the
// align choice as it was. The user may change it afterwards.
int AlignChoiceOnClassChoice(int classChoice, int alignChoice);

// The align choice a filter runs with: Evil for a Nephandi whatever was chosen after the class,
// else the align choice as it is.
int FilterAlignChoice(int classChoice, int alignChoice);

// The class and alignment keywords a profile's item pick filters with (indexes of ClassNames
// and AlignmentNames, NoSelection for none): the class first, then its alignment, or the one
// the class brings when the profile has none, and Evil for a Nephandi in any case.
FilterCriteria ProfileClassCriteria(int classIndex, int alignmentIndex);
