<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>Nombre nuevo</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z: deshacer el renombrado de %1 en %2, %3 archivos</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z: rehacer el renombrado de %1 en %2, %3 archivos</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>Nada más que deshacer</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>Nada más que rehacer</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>El renombrado de %1 se interrumpió: el historial guarda %2 archivos; pueden faltar los últimos</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>La anulación de %1 se interrumpió: el historial guarda %2 archivos; pueden faltar los últimos</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>La repetición de %1 se interrumpió: el historial guarda %2 archivos; pueden faltar los últimos</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>Al historial de renombrados le faltan sus últimos registros (su archivo se vació o se borró su WAL): esos renombrados ya no se pueden deshacer</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>El historial de renombrados estaba dañado o no era de este programa: se apartó como %1 y se empezó uno nuevo</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>%1 carpetas elegidas se movieron o reemplazaron; sus archivos no se tocaron</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>otro programa tiene bloqueado el historial de renombrados</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>el disco del historial de renombrados está lleno</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>el disco del historial de renombrados no responde</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>no se pudo escribir el historial de renombrados</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1: solo esta ventana puede deshacer este lote</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Añadir archivos…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>Este renombrado se registra en: %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>Este renombrado no se puede registrar: ninguna carpeta del registro se puede usar (%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>¡Elija la carpeta que buscar y pulse ‘Aceptar’!</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>Añadir prefijo</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>Añadir sufijo</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>Al inicio</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>Al final</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>Cortar, dejar antes</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>Cortar, dejar después</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>Dejar hasta la clave</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>Dejar desde la clave</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>Contiene:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>¡Nuevo: suelte aquí archivos y carpetas!</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Lista de archivos</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>Modo de renombrado</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>Texto a buscar:</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>Cambiar por:</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>Texto a buscar:</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>Cortar en:</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>Palabra clave:</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>Texto a añadir:</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>Cambiar por:</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>En la posición:</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z deshace el último renombrado</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>Deshaciendo</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>Esperando al sistema de archivos…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>Cambio de nombre en curso: aún sin comprobar</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>El sistema de archivos no responde: aún sin comprobar</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>Rehaciendo</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>Renombrando</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>Nada renombrado: %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>Buscando</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(sin comprobar) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>%1 renombrados, %2 no</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>%1 deshechos, %2 no</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z deshace</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Y rehace</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>Archivos encontrados: %1</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>Ningún archivo en «%1»</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>Ningún archivo con «%2» en «%1»</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>Archivos en la lista: %1</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>aún no se eligió un modo de renombrado</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>la ruta nueva es la antigua</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>el destino existe</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>el nombre nuevo tiene un carácter que este sistema de archivos no admite: «%1»</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>el nombre nuevo tiene un carácter que este sistema de archivos no admite</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>el nombre nuevo está reservado en este sistema de archivos</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>el nombre nuevo no puede terminar en «.» ni en espacio en este sistema de archivos</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>el nombre nuevo es demasiado largo para este sistema de archivos</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>la carpeta de la ruta nueva no existe</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>ocupado por una fila anterior</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>el archivo ya no está</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>sin permiso</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>nombre demasiado largo</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>la ruta nueva no es un nombre de archivo válido</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>el destino está en otro sistema de archivos</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>la ruta nueva pasa por un enlace simbólico</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>La carpeta elegida se movió o reemplazó</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>La ruta nueva contiene una carpeta «.» o «..»</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>Ya no es el archivo listado</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>el sistema lo rechazaría</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>la carpeta no existe</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>El último renombrado falló: </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>Deshacer falló: </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
El archivo sigue en: </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
El archivo está ahora en: </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>Se renombrará, pero también cambia la carpeta: el archivo pasará a otra carpeta</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>Se renombrará</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>No se renombrará: ya hay un archivo en la ruta nueva</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>No se renombrará: sin permiso para cambiar su carpeta</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>No se renombrará: </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (aún sin comprobar con las filas de arriba)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
Ruta antigua: </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
Ruta nueva: </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>Se renombrarán %1</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; %1 no (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>una parte de la ruta no es una carpeta</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>hay una carpeta en la ruta nueva</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>el archivo o la carpeta está en uso</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>el archivo se está ejecutando</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>el sistema de archivos es de solo lectura</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>se superó la cuota de disco</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>un error de entrada/salida</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>demasiados enlaces simbólicos, o un bucle</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>este renombrado no es posible (una carpeta dentro de sí misma, por ejemplo)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>la carpeta tiene demasiados enlaces</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>sin memoria</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>el archivo de red ya no es válido; vuelva a abrir la carpeta</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>el dispositivo del archivo se desconectó</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>tiempo agotado</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>el sistema de archivos no admite este renombrado</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>interrumpido; inténtelo de nuevo</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>error del sistema (número %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>ahora hay otro archivo en la ruta nueva; no se deshizo</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>No se renombrará: es una carpeta. Para renombrar sus archivos, escriba o suelte la carpeta en «Carpeta:» y pulse «Buscar»</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>el nombre no tiene «.»</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>al nombre base le falta la palabra clave</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>No se renombrará: «%1» toma antes la misma ruta nueva</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>el nombre base no tiene «%1»</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>«%1» la toma antes</translation>
    </message>
</context>
</TS>
