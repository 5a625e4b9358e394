#include "core/filter/class_alignment.h"

#include "core/filter/filter_choices.h"

int AlignChoiceOnClassChoice(int classChoice, int alignChoice) {
    if (classChoice == PaladinChoice)
        return GoodChoice;
    return FilterAlignChoice(classChoice, alignChoice);
}

int FilterAlignChoice(int classChoice, int alignChoice) {
    return classChoice == NephandiChoice ? EvilChoice : alignChoice;
}
