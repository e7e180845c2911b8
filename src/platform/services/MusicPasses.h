#pragma once
// How often a file is played through. The player loops by itself rather than through QMediaPlayer's loops:
// on a busy machine the GStreamer backend can start a file with a flushing seek whose end is 0 (it takes the
// file's length before the parser knows it), and the pass then ends at once without a sound. QMediaPlayer's
// own loop seeks back to 0 only when the position is not 0 already, so an endless file stays silent for
// good while the player says it plays. A pass that ends where it began is played again instead of counted.

#include <QtGlobal>

namespace sortivo
{

class MusicPasses
{
public:
    // Passes that end without playing a thing, one after another, before the file is given up as silent.
    static constexpr int emptyLimit = 3;

    // times -1 (any negative) for endless, otherwise that many passes (at least one).
    explicit MusicPasses(int times) : left_(times < 0 ? -1 : (times > 1 ? times : 1)) {}

    // At the end of a pass, with the position it ended at (milliseconds): whether to play the file again.
    bool again(qint64 endPosition)
    {
        if (endPosition <= 0)
            return ++emptyInARow_ < emptyLimit;
        emptyInARow_ = 0;
        if (left_ < 0)
            return true;
        return --left_ > 0;
    }

private:
    int left_; // passes still to play, -1 endless
    int emptyInARow_ = 0;
};

} // namespace sortivo
