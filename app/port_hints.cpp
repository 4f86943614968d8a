/*
 * Puts each port's description on its item as a tooltip; ports past the box's end are skipped.
 */
#include "port_hints.h"

#include "port_descriptions.h"

void ShowPortMappings(TComboBox* box) {
    for (const comm::ComPort& port : comm::DescribeComPorts()) {
        const int item = port.port - 1;
        if (item < box->count()) box->setItemData(item, messages::PortMappingHint(port), Qt::ToolTipRole);
    }
}
