#pragma once

// Two classes bring their alignment: a Paladin is good and a Nephandi evil. Choices are
// indexes of ClassChoices and AlignChoices, NoChoice for none.

// The align choice once the class is chosen: Good for a Paladin, Evil for a Nephandi, else the
// align choice as it was. The user may change it afterwards.
int AlignChoiceOnClassChoice(int classChoice, int alignChoice);

// The align choice a filter runs with: Evil for a Nephandi whatever was chosen after the class,
// else the align choice as it is.
int FilterAlignChoice(int classChoice, int alignChoice);
