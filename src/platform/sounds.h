// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The program's short sounds. Playing never blocks and never fails loudly: without a sound
// device nothing is heard.
class SoundService
{
public:
    virtual ~SoundService() = default;
    // 0 simple beep, 1 asterisk, 2 exclamation, 3 hand (error), 4 question, 5 default.
    virtual void systemSound(int code) = 0;
    // The wave resource ":/sounds/<name>.wav"; false when it is missing or cannot start.
    virtual bool playResource(const QString &name) = 0;
};

// The service in force: the real one unless a test has put another in place.
SoundService &soundService();
// Puts service in place (not owned); nullptr brings back the real one.
void setSoundService(SoundService *service);

// Remembers what was asked for instead of playing it: "system 2", "resource mistake".
class RecordingSounds final : public SoundService
{
public:
    void systemSound(int code) override;
    bool playResource(const QString &name) override;

    QStringList played;
};
