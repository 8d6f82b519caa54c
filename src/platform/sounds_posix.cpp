// SPDX-License-Identifier: MIT
#include "platform/sounds.h"

#include <map>

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Qt Multimedia from the program's resources. Each sound is created once and kept; with no
// audio device the effect stays silent and reports that it plays, so nothing waits on it.
class QtSounds final : public SoundService
{
public:
    void systemSound(int code) override
    {
        static constexpr const char *Names[] = {"beep", "information", "warning",
                                                "error", "information", "beep"};
        if (code < 0 || code > 5)
            return;
        playResource(QString::fromLatin1(Names[code]));
    }

    bool playResource(const QString &name) override
    {
        const QString path = QStringLiteral(":/sounds/") + name + QStringLiteral(".wav");
        if (!QFile::exists(path))
            return false;
        auto found = m_effects.find(name);
        if (found == m_effects.end()) {
            auto *effect = new QSoundEffect;
            effect->setSource(QUrl(QStringLiteral("qrc") + path));
            found = m_effects.emplace(name, effect).first;
        }
        QSoundEffect *effect = found->second;
        if (effect->status() == QSoundEffect::Error)
            return false;
        effect->play();
        return true;
    }

private:
    // Kept to the end of the program: an effect deleted while playing cuts the sound.
    std::map<QString, QSoundEffect *> m_effects;
};

} // namespace

SoundService &platformSounds()
{
    static QtSounds *sounds = new QtSounds;
    return *sounds;
}
