#pragma once

// How a run ended.
struct RunResult {
    enum class Ending {
        Finished,  // to its closing lines, perhaps with warnings told on the way
        Stopped,   // the host asked it to stop between two photos
        Failed,    // a fault was told and ended it; nothing more was written
    };
    Ending ending = Ending::Finished;
    // Some photo or thumbnail measured 0 x 0 (told as ImagesNotMeasured).
    bool imagesUnmeasured = false;
    // The photo pages run: the pages that held their bytes already and were
    // left untouched.
    qsizetype pagesUnchanged = 0;

    bool finished() const { return ending == Ending::Finished; }
};
