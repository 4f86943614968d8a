// `preview`: the dots `program` would store on a blank logo area, as the
// emulator pictures its stored logo (432 x 96, black dots on white), so the
// two files compare pixel for pixel; or, named .bmp, the one-bit BMP that
// `program` sends as it is.
#include "commands.h"

#include "logo_file.h"
#include "logo_for_command.h"
#include "say.h"

ExitCode RunPreview(const CommandLine& line) {
    const LogoPlan plan = PlanFor(line);
    if (!plan.error.isEmpty()) {
        Say(plan.error);
        return ExitPictureFailed;
    }
    if (!plan.note.isEmpty()) Say(plan.note);
    if (!plan.blank.isEmpty()) Say(plan.blank);

    if (QString error = pictures::WriteLogoFile(line.output, plan.stored); !error.isEmpty()) {
        Say(error);
        return ExitPictureFailed;
    }
    return ExitDone;
}
