// port_hints.h — the tooltips of the port box: what each COM item stands for.
#pragma once

#include "vcl_stdctrls.h"

// Gives item i of the port box (COM<i+1>) its hint as tooltip, read afresh.
void ShowPortMappings(TComboBox* box);
