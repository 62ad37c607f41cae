#pragma once
// The one way the program writes a user's file. The new contents go to a
// temporary file beside the target; every write, the flush and the sync are
// checked, and only when every byte is on disk does the temporary file replace
// the old one (after which the folder is synced too, so the rename survives a
// crash). A failure leaves the old file byte for byte and no temporary file,
// and says which file and why ("No space left on device").
//
// A name that already stands for a device or a pipe (a terminal, /dev/null,
// /dev/stdout, a FIFO, or a link to one) is written into directly and kept,
// every write still checked; a folder or a block device is refused by name.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// The steps of a save, in order; a test can make any one of them fail.
enum class TSaveStep { Open, Write, Flush, Sync, Commit, SyncFolder };

struct TSaveResult {
  bool Ok = false;
  QString Reason;   // the system's reason alone, "No space left on device"
  QString Message;  // the whole text for the user, naming the file
  explicit operator bool() const { return Ok; }
};

// Writes bytes to fileName.
TSaveResult SaveBytes(const QString& fileName, const QByteArray& bytes);

// Lets produce write the contents into a memory device (a picture writer,
// a PDF writer), then saves them as SaveBytes does. produce returns false and
// sets why when it cannot make the contents.
using TSaveProducer = std::function<bool(QIODevice& out, QString& why)>;
TSaveResult SaveWith(const QString& fileName, const TSaveProducer& produce);

// Lets produce write the contents straight to the file, a piece at a time,
// for contents too large to hold in memory (a big chart's picture). Every
// write is checked as SaveBytes checks it; the old file stays until all is
// written and synced.
TSaveResult SaveStreamed(const QString& fileName, const TSaveProducer& produce);

// For tests: the next saves fail at step with the system reason of errnoValue
// (ENOSPC, say), until ClearSaveFault.
void InjectSaveFault(TSaveStep step, int errnoValue);
void ClearSaveFault();
