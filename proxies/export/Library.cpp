// The shared library's own unit: everything it carries comes from the proxy
// archive, linked whole.
