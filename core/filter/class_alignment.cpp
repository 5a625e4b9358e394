/*
 * Turns a class choice and an align choice into the pair of choices, and for a profile the pair of
 * keywords, that item filtering runs with. The functions hold no state and pass plain choice
 * indexes through one another.
 */
#include "core/filter/class_alignment.h"

#include "core/filter/filter_choices.h"
#include "core/store/class_list.h"

int AlignChoiceOnClassChoice(int classChoice, int alignChoice) {
    if (classChoice == PaladinChoice)
        return GoodChoice;
    // A Nephandi gets evil through here.
    return FilterAlignChoice(classChoice, alignChoice);
}

int FilterAlignChoice(int classChoice, int alignChoice) {
    return classChoice == NephandiChoice ? EvilChoice : alignChoice;
}

FilterCriteria ProfileClassCriteria(int classIndex, int alignmentIndex) {
    // Choice 0 is "(any)", so names sit one place further on: class index 8 becomes choice 9, the
    // Paladin.
    const int classChoice = classIndex == NoSelection ? NoChoice : classIndex + 1;
    int alignChoice = alignmentIndex == NoSelection ? NoChoice : alignmentIndex + 1;
    // An alignment the profile does have is kept, even for a Paladin.
    if (alignChoice == NoChoice)
        alignChoice = AlignChoiceOnClassChoice(classChoice, alignChoice);
    FilterCriteria criteria;
    criteria.ClassKeyword = ClassKeywordOf(classChoice);
    criteria.AlignKeyword = AlignKeywordOf(FilterAlignChoice(classChoice, alignChoice));
    return criteria;
}
