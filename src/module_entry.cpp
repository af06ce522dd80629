// The module's code comes from the area libraries linked in whole; this unit only anchors the target.
