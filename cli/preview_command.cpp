// `preview`: the dots `program` would store on a blank logo area, as the
// emulator pictures its stored logo (432 x 96, black dots on white), so the
// two files compare pixel for pixel.
#include "commands.h"

#include "logo_plan.h"
#include "picture_loading.h"
#include "say.h"

#include <QSaveFile>

ExitCode RunPreview(const CommandLine& line) {
    const LoadedPicture picture = LoadPicture(line.image);
    if (!picture.error.isEmpty()) {
        Say(picture.error);
        return ExitPictureFailed;
    }
    const LogoPlan plan = PlanLogo(picture.image, line.prepare);
    if (plan.fittedForYou)
        Say(FittedForYouNote());

    // Written beside OUT and renamed into place: never half a picture.
    QSaveFile file(line.output);
    if (!file.open(QIODevice::WriteOnly) || !plan.stored.Picture().save(&file, "PNG") || !file.commit()) {
        Say(QStringLiteral("%1 не записан: %2").arg(line.output, file.errorString()));
        return ExitPictureFailed;
    }
    return ExitDone;
}
