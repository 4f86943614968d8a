// port_hints.h — the tooltips of the port box: what each COM item stands for.
#pragma once

#include "port_survey.h"
#include "vcl_stdctrls.h"

#include <QString>

// For the operator: the device a COM port maps to, where that mapping comes
// from (the variable, the settings file and its line, the default), and
// whether the device is there.
QString PortMappingHint(const comm::ComPort& port);

// Gives item i of the port box (COM<i+1>) its hint as tooltip, read afresh.
void ShowPortMappings(TComboBox* box);
