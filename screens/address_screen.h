// Menu key 1: choose the destination and keep the box table.
#pragma once

void AddressScreen();
