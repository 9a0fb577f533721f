// Anchors the engine library so it links even before a subsystem has sources.
