#pragma once
// A bead crochet rope's repeat and stringing list.
//
// Every bead of a rope is strung before the crochet begins, in the reverse of
// the order it is crocheted: the first bead strung is the last crocheted. The
// stringing list gives those beads as runs of one colour ("(3)A, (1)B, ...").
// A rope's repeat is the shortest run of beads from the first crocheted from
// which the whole rope repeats: bead k shows what bead k mod R shows, and the
// run comes round whole at least twice. A weaver strings the repeat's list
// over and over.
#include "model/Beads_Classes_WorkedRows.h"

#include <cstdint>
#include <vector>

// The rope's repeat in beads; 0 when the rope does not repeat, when it is no
// rope, or when it has no beads. One pass over the beads.
std::int64_t RopeRepeat(const TBeadPattern& pattern);

// The stringing list of the first `beads` beads crocheted (the repeat, or the
// whole rope), in the order they are strung: runs of one shown colour, or of
// removed beads. Each run's First counts beads strung before it.
std::vector<TWorkedRun> RopeStringingRuns(const TBeadPattern& pattern, std::int64_t beads);

// What a rope's heading and Pattern Information add: "repeat 36 beads" or
// "no repeat"; empty for a chart that is no rope.
QString RopeRepeatNote(const TBeadPattern& pattern);
// The repeat on a line of its own: "Repeat: 36 beads" or "Repeat: none";
// empty for a chart that is no rope.
QString RopeRepeatLine(const TBeadPattern& pattern);
// The same texts of a rope's repeat found already (0: none), so that a
// caller that shows it twice looks for it once.
QString RopeRepeatNote(std::int64_t repeat);
QString RopeRepeatLine(std::int64_t repeat);
