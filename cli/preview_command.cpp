// `preview`: the dots `program` would store on a blank logo area, as the
// emulator pictures its stored logo (432 x 96, black dots on white), so the
// two files compare pixel for pixel.
#include "commands.h"

#include "logo_plan.h"
#include "output_file.h"
#include "picture_loading.h"
#include "say.h"

#include <QBuffer>
#include <QFile>

ExitCode RunPreview(const CommandLine& line) {
    const LoadedPicture picture = LoadPicture(line.image);
    if (!picture.error.isEmpty()) {
        Say(picture.error);
        return ExitPictureFailed;
    }
    const LogoPlan plan = PlanLogo(picture.image, line.prepare);
    if (plan.fittedForYou)
        Say(FittedForYouNote());

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    if (!plan.stored.Picture().save(&buffer, "PNG"))
        why = QStringLiteral("рисунок не удалось закодировать в PNG");
    else
        why = WriteOutputFile(line.output, png);
    if (!why.isEmpty()) {
        Say(QStringLiteral("%1 не записан: %2").arg(QFile::decodeName(line.output), why));
        return ExitPictureFailed;
    }
    return ExitDone;
}
