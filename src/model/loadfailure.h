// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Why a picture file could not be loaded. The reasons the program recognises are told in the
// user's language; any other is told as the decoder put it.
enum class LoadFailureKind
{
    Other,              // the decoder's own words
    Truncated,          // the file ends before its picture does
    Empty,              // the file holds no bytes
    NotAPicture,        // neither its start nor its name is of a picture type we read
    UnknownExtension,   // it starts like a picture, but its name's extension is no type we read
    UnsupportedVariant, // a kind of its format the decoder does not read
    TooLarge,           // more pixels or memory than the program can have
    NoPermission,       // the user may not read the file
};

// What is known of the file beside the decoder's message.
struct LoadFileFacts
{
    bool readable = true;          // it exists and the user may read it
    bool startsLikePicture = true; // its first bytes are those of a format we read
};

struct LoadFailure
{
    LoadFailureKind kind = LoadFailureKind::Other;
    QString libraryText; // the decoder's message, in English: the log's and the fallback
};

// Sorts a decoder's failure by its message and the facts of the file.
LoadFailure classifyLoadFailure(const QString &libraryText, bool allocationFailed,
                                const LoadFileFacts &facts);
// The same, looking at the file at path for the facts. Safe on a worker thread.
LoadFailure describeLoadFailure(const QString &path, const QString &libraryText,
                                bool allocationFailed);
// The reason as one line in g_currentLanguage.
QString loadFailureReason(const LoadFailure &failure);
