#pragma once
// A small event for the tests that drive the management windows by mouse and keys.

namespace sortivo::test
{

class ProgramFolder;

// The software's name and the no-prize row; `levels` award levels (一等奖 first, one winner more per level);
// `people` participants with five-digit codes; one win of the first level for each participant, none
// cancelled or redeemed.
void seedSmallEvent(const ProgramFolder& folder, int levels, int people);

} // namespace sortivo::test
