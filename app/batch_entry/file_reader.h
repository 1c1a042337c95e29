// Files of values read on a thread of their own, so that a slow or stuck file system (a network
// share, a FUSE mount) never freezes the window.
#pragma once

#include "files/text_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tebrisol {

class HeldBackOutput;

// What reading files gave: their texts, or why there are none.
struct FilesRead {
    enum class End {
        kRead, // every file was read: `texts` holds them, in order, as UTF-8
        kRefused, // one was refused or could not be read: `error` is its message
        kStopped, // Cancel or Esc, or a close request: nothing was taken
    };
    End end = End::kStopped;
    std::vector<std::string> texts;
    QString error;
    QString stoppedAt; // kStopped: the file being read then, as its messages show it
    bool closeRequested = false; // kStopped: by a request to close the window
};

// Reads with `read` (ReadNativeTextFile unless a test stalls it) on a thread of its own while
// the window's message loop goes on: the window repaints and can be closed. It takes no input
// meanwhile, as during a batch. After half a second a progress dialog shows with Cancel;
// Cancel, Esc or a close request stops waiting at once, and nothing read is taken. A read that
// never returns keeps only its own thread. The boxes after it are the caller's.
class FileReader {
public:
    using ReadFunction = std::function<TextFile(const QByteArray& name)>;

    FileReader(QWidget& window, HeldBackOutput& output);

    // The names are the system's, byte for byte: they need not be valid UTF-8.
    FilesRead Read(const QList<QByteArray>& names);
    // True while Read() waits.
    bool Reading() const { return reading_; }
    void SetReadFunction(ReadFunction read) { read_ = std::move(read); }
    // Another window of the program that takes no input while a read waits (the table).
    void AlsoBusy(QWidget& other) { others_ << &other; }

private:
    QWidget& window_;
    HeldBackOutput& output_;
    QList<QWidget*> others_;
    ReadFunction read_ = ReadNativeTextFile;
    bool reading_ = false;
};

} // namespace tebrisol
